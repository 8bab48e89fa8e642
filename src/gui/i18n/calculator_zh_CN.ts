<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>gui::CalculatorView</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示屏</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>退格</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>The display&apos;s menu: opens the History window (Ctrl+H).</extracomment>
        <translation>历史记录</translation>
    </message>
</context>
<context>
    <name>gui::HistoryWindow</name>
    <message>
        <source>History</source>
        <extracomment>The History window&apos;s title: the calculations made, oldest first.</extracomment>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Keep history after closing</source>
        <extracomment>A check box: whether the history is kept in a file for the next start.</extracomment>
        <translation>关闭后保留历史记录</translation>
    </message>
    <message>
        <source>Clear history</source>
        <extracomment>A button that forgets every calculation of the history.</extracomment>
        <translation>清除历史记录</translation>
    </message>
    <message>
        <source>Copy result</source>
        <extracomment>An entry&apos;s menu: copies its result (&quot;15&quot; of &quot;12 + 3 = 15&quot;).</extracomment>
        <translation>复制结果</translation>
    </message>
    <message>
        <source>Copy calculation</source>
        <extracomment>An entry&apos;s menu: copies its whole line (&quot;12 + 3 = 15&quot;).</extracomment>
        <translation>复制算式</translation>
    </message>
    <message>
        <source>History cleared</source>
        <extracomment>Said by a screen reader, once, when Clear has emptied the history. For the ear: no colon or dash.</extracomment>
        <translation>历史记录已清除</translation>
    </message>
    <message>
        <source>History is empty</source>
        <extracomment>Said by a screen reader when the History window opens with no calculation. For the ear: no colon or dash.</extracomment>
        <translation>历史记录为空</translation>
    </message>
</context>
<context>
    <name>gui::accessibility</name>
    <message>
        <source>Multiply</source>
        <translation>乘法</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>除法</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>减法</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>加法</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>乘方</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>余弦</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>正弦</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>对数</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>阶乘</translation>
    </message>
    <message>
        <source>Square root or n-th root</source>
        <translation>平方根或 n 次方根</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>等于</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>小数点</translation>
    </message>
</context>
<context>
    <name>engine::history</name>
    <message>
        <source>%1 plus %2</source>
        <extracomment>A sum read aloud in the history (&quot;12 + 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 加 %2</translation>
    </message>
    <message>
        <source>%1 minus %2</source>
        <extracomment>A difference read aloud in the history (&quot;12 - 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 减 %2</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <extracomment>A product read aloud in the history (&quot;12 × 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 乘 %2</translation>
    </message>
    <message>
        <source>%1 divided by %2</source>
        <extracomment>A quotient read aloud in the history (&quot;12 ÷ 3&quot;): %1 is the spoken number divided, %2 the spoken divisor.</extracomment>
        <translation>%1 除以 %2</translation>
    </message>
    <message>
        <source>%1 to the power of %2</source>
        <extracomment>A power read aloud in the history (&quot;2 ^ 8&quot;): %1 is the spoken base, %2 the spoken exponent.</extracomment>
        <translation>%1 的 %2 次方</translation>
    </message>
    <message>
        <source>%1 factorial</source>
        <extracomment>A factorial read aloud in the history (&quot;5 !&quot;): %1 is the spoken number.</extracomment>
        <translation>%1 的阶乘</translation>
    </message>
    <message>
        <source>sine of %1</source>
        <extracomment>A sine read aloud in the history (&quot;sin 30&quot;, in degrees): %1 is the spoken angle.</extracomment>
        <translation>%1 的正弦</translation>
    </message>
    <message>
        <source>cosine of %1</source>
        <extracomment>A cosine read aloud in the history (&quot;cos 30&quot;, in degrees): %1 is the spoken angle.</extracomment>
        <translation>%1 的余弦</translation>
    </message>
    <message>
        <source>logarithm of %1</source>
        <extracomment>A decimal logarithm read aloud in the history (&quot;log 100&quot;): %1 is the spoken number.</extracomment>
        <translation>%1 的对数</translation>
    </message>
    <message>
        <source>%1 equals %2</source>
        <extracomment>A calculation of the history and its result read aloud: %1 is the spoken calculation (&quot;12 plus 3&quot;, &quot;fourth root of 16&quot;), %2 the spoken result (&quot;15&quot;, &quot;error, divide by zero&quot;). No colon or dash: a speech server reads them out by name.</extracomment>
        <translation>%1 等于 %2</translation>
    </message>
</context>
<context>
    <name>engine::spoken_text</name>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A number in exponent form read aloud: %1 is the number before the exponent, %2 the exponent (&quot;2 point 5 times ten to the minus 7&quot; for 2.5e-07).</extracomment>
        <translation>%1 乘以 10 的 %2 次方</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative number or exponent read aloud: %1 is its magnitude.</extracomment>
        <translation>负 %1</translation>
    </message>
    <message>
        <source>infinity</source>
        <extracomment>The display &quot;∞&quot; read aloud.</extracomment>
        <translation>无穷大</translation>
    </message>
    <message>
        <source>minus infinity</source>
        <extracomment>The display &quot;-∞&quot; read aloud.</extracomment>
        <translation>负无穷大</translation>
    </message>
    <message>
        <source>root of %1</source>
        <extracomment>A root whose degree is not typed yet (&quot;√16&quot;); %1 is the number under the root.</extracomment>
        <translation>根号 %1</translation>
    </message>
    <message>
        <source>square root of %1</source>
        <extracomment>&quot;²√16&quot;; %1 is the number under the root.</extracomment>
        <translation>%1 的平方根</translation>
    </message>
    <message>
        <source>cube root of %1</source>
        <extracomment>&quot;³√27&quot;; %1 is the number under the root.</extracomment>
        <translation>%1 的立方根</translation>
    </message>
    <message>
        <source>fourth root of %1</source>
        <extracomment>&quot;⁴√16&quot;; %1 is the number under the root.</extracomment>
        <translation>%1 的四次方根</translation>
    </message>
    <message>
        <source>error</source>
        <extracomment>The displays &quot;Err&quot; and &quot;Error&quot; read aloud.</extracomment>
        <translation>错误</translation>
    </message>
    <message>
        <source>divide by zero</source>
        <extracomment>The reason of the error text &quot;Err - divide by zero&quot;.</extracomment>
        <translation>除以零</translation>
    </message>
    <message>
        <source>invalid input</source>
        <extracomment>The reason of the error text &quot;Err - invalid input&quot;.</extracomment>
        <translation>无效输入</translation>
    </message>
    <message>
        <source>overflow</source>
        <extracomment>The reason of the error text &quot;Err - overflow&quot;.</extracomment>
        <translation>溢出</translation>
    </message>
    <message>
        <source>invalid factorial</source>
        <extracomment>The reason of the error text &quot;Err - invalid factorial&quot; (of a negative or fractional number).</extracomment>
        <translation>无效阶乘</translation>
    </message>
    <message>
        <source>log domain</source>
        <extracomment>The reason of the error text &quot;Err - log domain&quot;: a logarithm of zero or less.</extracomment>
        <translation>超出对数定义域</translation>
    </message>
    <message>
        <source>invalid root</source>
        <extracomment>The reason of the error text &quot;Err - invalid root&quot; (an even root of a negative number).</extracomment>
        <translation>无效根</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The ICU locale of your language (&quot;de&quot;, &quot;pt_BR&quot;), whose ordinal rules spell a root&apos;s degree; keep &quot;en&quot; if ICU has no ordinals for it.</extracomment>
        <translation>zh_CN</translation>
    </message>
    <message>
        <source>%spellout-ordinal</source>
        <extracomment>The ICU rule set that spells a root&apos;s degree as the ordinal your nth-root pattern needs (&quot;%spellout-ordinal&quot;, &quot;%spellout-ordinal-feminine&quot;); &quot;%digits&quot; to say the degree in digits.</extracomment>
        <translation>%digits</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <extracomment>A number with a decimal point read aloud: %1 is the whole part, %2 the digits after the point, each on its own (&quot;2 point 5&quot;, &quot;0 point 0 5&quot;). Use your language&apos;s word for the decimal point, with no punctuation.</extracomment>
        <translation>%1 点 %2</translation>
    </message>
    <message>
        <source>%1 root of %2</source>
        <extracomment>A root of degree 1 or 5 to 99 (&quot;⁵√32&quot;): %1 is the degree, spelled by the ordinal rules above (&quot;fifth&quot;, &quot;twenty second&quot;; in digits with &quot;%digits&quot;), %2 the number under the root.</extracomment>
        <translation>%2 的 %1 次方根</translation>
    </message>
    <message>
        <source>error, %1</source>
        <extracomment>An error text such as &quot;Err - overflow&quot; read aloud: %1 is the reason. No colon or dash: a speech server reads them out by name.</extracomment>
        <translation>错误，%1</translation>
    </message>
</context>
</TS>
