<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>gui::CalculatorView</name>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Дисплей</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Комбинации клавиш</translation>
    </message>
</context>
<context>
    <name>gui::accessibility</name>
    <message>
        <source>Multiply</source>
        <translation>Умножить</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Разделить</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Вычесть</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Сложить</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Степень</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>Косинус</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>Синус</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Логарифм</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>Факториал</translation>
    </message>
    <message>
        <source>Square root or n-th root</source>
        <translation>Квадратный корень или корень n-й степени</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Равно</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Десятичный разделитель</translation>
    </message>
</context>
<context>
    <name>gui::spoken_text</name>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A number in exponent form read aloud: %1 is the number before the exponent, %2 the exponent (&quot;2.5 times ten to the minus 7&quot; for 2.5e-07).</extracomment>
        <translation>%1 умножить на десять в степени %2</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative exponent read aloud: %1 is its magnitude.</extracomment>
        <translation>минус %1</translation>
    </message>
    <message>
        <source>infinity</source>
        <extracomment>The display &quot;∞&quot; read aloud.</extracomment>
        <translation>бесконечность</translation>
    </message>
    <message>
        <source>minus infinity</source>
        <extracomment>The display &quot;-∞&quot; read aloud.</extracomment>
        <translation>минус бесконечность</translation>
    </message>
    <message>
        <source>root of %1</source>
        <extracomment>A root whose degree is not typed yet (&quot;√16&quot;); %1 is the number under the root.</extracomment>
        <translation>корень из %1</translation>
    </message>
    <message>
        <source>square root of %1</source>
        <extracomment>&quot;²√16&quot;; %1 is the number under the root.</extracomment>
        <translation>квадратный корень из %1</translation>
    </message>
    <message>
        <source>cube root of %1</source>
        <extracomment>&quot;³√27&quot;; %1 is the number under the root.</extracomment>
        <translation>кубический корень из %1</translation>
    </message>
    <message>
        <source>fourth root of %1</source>
        <extracomment>&quot;⁴√16&quot;; %1 is the number under the root.</extracomment>
        <translation>корень четвёртой степени из %1</translation>
    </message>
    <message>
        <source>%1th root of %2</source>
        <extracomment>A root of degree 1 or 5 to 99 (&quot;⁵√32&quot;): %1 is the degree in digits, %2 the number under the root. Written for the speech engine, which reads &quot;5th&quot; as &quot;fifth&quot;.</extracomment>
        <translation>корень степени %1 из %2</translation>
    </message>
    <message>
        <source>error</source>
        <extracomment>The displays &quot;Err&quot; and &quot;Error&quot; read aloud.</extracomment>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>error: %1</source>
        <extracomment>An error text such as &quot;Err - overflow&quot; read aloud: %1 is the reason.</extracomment>
        <translation>ошибка: %1</translation>
    </message>
    <message>
        <source>divide by zero</source>
        <extracomment>The reason of the error text &quot;Err - divide by zero&quot;.</extracomment>
        <translation>деление на ноль</translation>
    </message>
    <message>
        <source>invalid input</source>
        <extracomment>The reason of the error text &quot;Err - invalid input&quot;.</extracomment>
        <translation>недопустимый ввод</translation>
    </message>
    <message>
        <source>overflow</source>
        <extracomment>The reason of the error text &quot;Err - overflow&quot;.</extracomment>
        <translation>переполнение</translation>
    </message>
    <message>
        <source>invalid factorial</source>
        <extracomment>The reason of the error text &quot;Err - invalid factorial&quot; (of a negative or fractional number).</extracomment>
        <translation>недопустимый факториал</translation>
    </message>
    <message>
        <source>log domain</source>
        <extracomment>The reason of the error text &quot;Err - log domain&quot;: a logarithm of zero or less.</extracomment>
        <translation>вне области определения логарифма</translation>
    </message>
    <message>
        <source>invalid root</source>
        <extracomment>The reason of the error text &quot;Err - invalid root&quot; (an even root of a negative number).</extracomment>
        <translation>недопустимый корень</translation>
    </message>
</context>
</TS>
